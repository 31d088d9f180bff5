/*
 * Draws bytes from getrandom until the string is full, and turns four of them into a name.
 */
#include "platform/system/random.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

#include "platform/system/text.h"

namespace veldomark {

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t done = 0; done < count;) {
    const ssize_t got = getrandom(&bytes[done], count - done, 0);
    // An interrupting signal only means another try; other failures throw.
    if (got < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
    if (got > 0) done += got;
  }
  return bytes;
}

std::string NewUniqueName() { return LowerCase(BytesToHex(RandomBytes(4))); }

}  // namespace veldomark
