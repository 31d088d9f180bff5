// How the objects of a file are parsed.
#pragma once

namespace veldomark {

enum class DecodeMode {
  kStrict = 1,        ///< An object must stand where the file says, and a stream must state its length.
  kTolerant = 2,      ///< Objects and the ends of streams are searched for.
  kNoStreamData = 3,  ///< As kTolerant, but a stream reads as its dictionary alone.
};

}  // namespace veldomark
