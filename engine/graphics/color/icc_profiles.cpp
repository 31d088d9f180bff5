/*
 * Loads and converts ICC profiles through Little CMS, whose functions are reached as members of
 * the lcms namespace. One path builds an sRGB profile in memory and returns its bytes. The other
 * turns a profile's bytes into a transform to 8-bit sRGB: Find looks among the kept transforms and
 * calls Build on a miss, and Convert then runs the handle on pixels. The kept entries are shared
 * by the whole process under one lock.
 */
#include "engine/graphics/color/icc_profiles.h"

#include <lcms2.h>

#include <deque>
#include <mutex>

#include "platform/system/shared_library.h"

namespace veldomark {
namespace lcms {

// Every function of the library that this file calls. It is bound on first use: most runs meet no ICC profile.
#define VELDOMARK_LCMS_FUNCTIONS(X) \
  X(cmsBuildTabulatedToneCurve16)   \
  X(cmsCloseProfile)                \
  X(cmsCreateTransform)             \
  X(cmsCreate_sRGBProfile)          \
  X(cmsDeleteTransform)             \
  X(cmsDoTransform)                 \
  X(cmsEvalToneCurve16)             \
  X(cmsFreeToneCurve)               \
  X(cmsGetColorSpace)               \
  X(cmsGetProfileInfoASCII)         \
  X(cmsMLUalloc)                    \
  X(cmsMLUfree)                     \
  X(cmsMLUsetASCII)                 \
  X(cmsOpenProfileFromMem)          \
  X(cmsReadTag)                     \
  X(cmsSaveProfileToMem)            \
  X(cmsSetProfileVersion)           \
  X(cmsWriteTag)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_LCMS_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_LCMS_FUNCTIONS, "liblcms2.so.2", "Little CMS")

}  // namespace lcms

namespace {

constexpr size_t kKeptTransforms = 8;
/// A printer's profile can take megabytes, so the profiles kept are bounded in bytes as well as in number.
constexpr size_t kKeptProfileBytes = size_t{16} << 20;

struct CloseProfile {
  void operator()(cmsHPROFILE profile) const { lcms::cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, CloseProfile>;

Profile Own(cmsHPROFILE profile) { return Profile(profile); }

Profile Open(std::string_view bytes) {
  return Own(lcms::cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
}

// Any other colour space, such as Lab, counts as 0, like a profile that failed to open.
int ComponentCount(const Profile& profile) {
  if (!profile) return 0;
  const cmsColorSpaceSignature space = lcms::cmsGetColorSpace(profile.get());
  return space == cmsSigGrayData ? 1 : space == cmsSigRgbData ? 3 : space == cmsSigCmykData ? 4 : 0;
}

// The profile must not be null. The zeroed buffer reads as an empty name when there is no
// description, and a long one may be cut, since only its start matters.
bool IsSrgb(const Profile& profile) {
  char description[32] = {};
  lcms::cmsGetProfileInfoASCII(profile.get(), cmsInfoDescription, "en", "US", description, sizeof description);
  return std::string_view(description).starts_with("sRGB");
}

}  // namespace

std::string LoadSRGBProfile() {
  const Profile profile = Own(lcms::cmsCreate_sRGBProfile());
  if (!profile) return {};
  // Set before any tag is written, because the library picks a tag's type by the profile's version
  // at the time of writing.
  lcms::cmsSetProfileVersion(profile.get(), 2.1);

  // Version 2 has no parametric curves, and describes itself in another type of tag: both are written anew.
  const auto* curve = static_cast<const cmsToneCurve*>(lcms::cmsReadTag(profile.get(), cmsSigRedTRCTag));
  // Samples the curve evenly from 0 to 0xFFFF: entry 1 is taken at 65535 / 1023 = 64, and entry
  // 1023 at 65535. It must be read out before the tag is rewritten, since the profile owns the
  // curve.
  cmsUInt16Number levels[1024];
  for (size_t i = 0; i < std::size(levels); ++i) {
    levels[i] = lcms::cmsEvalToneCurve16(curve, static_cast<cmsUInt16Number>(i * 0xFFFF / (std::size(levels) - 1)));
  }
  // Writing a tag stores a copy, so the table is freed here, as each text is below.
  cmsToneCurve* table = lcms::cmsBuildTabulatedToneCurve16(nullptr, std::size(levels), levels);
  lcms::cmsWriteTag(profile.get(), cmsSigRedTRCTag, table);
  lcms::cmsFreeToneCurve(table);
  for (const auto& [tag, text] : {std::pair{cmsSigProfileDescriptionTag, "sRGB IEC61966-2.1"},
                                  std::pair{cmsSigCopyrightTag, "No copyright, use freely"}}) {
    cmsMLU* value = lcms::cmsMLUalloc(nullptr, 1);
    lcms::cmsMLUsetASCII(value, "en", "US", text);
    lcms::cmsWriteTag(profile.get(), tag, value);
    lcms::cmsMLUfree(value);
  }

  // The first call only measures; the second fills a buffer of that size.
  cmsUInt32Number size = 0;
  lcms::cmsSaveProfileToMem(profile.get(), nullptr, &size);
  std::string bytes(size, '\0');
  return lcms::cmsSaveProfileToMem(profile.get(), bytes.data(), &size) ? bytes : std::string();
}

int IccComponentCount(std::string_view profile) { return ComponentCount(Open(profile)); }

std::shared_ptr<const IccTransform> IccTransform::Find(std::string_view profile, int component_count) {
  struct Kept {
    std::string profile;
    int component_count;
    std::shared_ptr<const IccTransform> transform;
  };
  // Held while a transform is built too, so two threads that ask for one profile build it once,
  // and the second waits.
  static std::mutex mutex;
  static std::deque<Kept> kept;

  const std::lock_guard lock(mutex);
  for (const Kept& entry : kept) {
    // The transform may be null: a refused profile is remembered as well, and is not parsed again.
    if (entry.component_count == component_count && entry.profile == profile) return entry.transform;
  }
  static size_t kept_bytes = 0;
  // The oldest entry goes first, however lately it was found. With 10 MiB kept, a profile of 7 MiB
  // pushes out entries until the sum is at most 16. One of 20 MiB empties the queue, is kept
  // alone, and leaves at the next miss. Callers that still hold a dropped transform keep it alive.
  while (!kept.empty() && (kept.size() == kKeptTransforms || kept_bytes + profile.size() > kKeptProfileBytes)) {
    kept_bytes -= kept.front().profile.size();
    kept.pop_front();
  }
  kept_bytes += profile.size();
  return kept.emplace_back(Kept{std::string(profile), component_count, Build(profile, component_count)}).transform;
}

std::shared_ptr<const IccTransform> IccTransform::Build(std::string_view profile, int component_count) {
  const Profile source = Open(profile);
  // The count has to match, because it sets the pixel format below, and so how many bytes Convert
  // reads for a pixel.
  if (!source || ComponentCount(source) != component_count || IsSrgb(source)) return nullptr;
  const Profile screen = Own(lcms::cmsCreate_sRGBProfile());
  const cmsUInt32Number format = component_count == 1 ? TYPE_GRAY_8 : component_count == 3 ? TYPE_RGB_8 : TYPE_CMYK_8;
  // A grey transform converts only a palette, and a coarse CMYK table is built five times as fast as a fine one.
  const cmsUInt32Number speed = component_count == 1   ? cmsFLAGS_NOOPTIMIZE
                                : component_count == 4 ? cmsFLAGS_LOWRESPRECALC
                                                       : 0;
  // The transform does not need the two profiles once it is made, so both are closed on return.
  void* handle = lcms::cmsCreateTransform(source.get(), format, screen.get(), TYPE_BGR_8, INTENT_RELATIVE_COLORIMETRIC,
                                          cmsFLAGS_BLACKPOINTCOMPENSATION | speed);
  return std::shared_ptr<const IccTransform>(handle ? new IccTransform(handle) : nullptr);
}

IccTransform::~IccTransform() { lcms::cmsDeleteTransform(handle_); }

// Reads one byte per component and writes three per pixel: 10 CMYK pixels take 40 bytes and give
// 30.
void IccTransform::Convert(const uint8_t* samples, uint8_t* bgr, int pixel_count) const {
  lcms::cmsDoTransform(handle_, samples, bgr, pixel_count);
}

}  // namespace veldomark
