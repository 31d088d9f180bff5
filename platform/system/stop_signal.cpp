/*
 * Keeps the scopes of each thread as a list linked through outer_, newest first; they must end in
 * reverse order of creation.
 */
#include "platform/system/stop_signal.h"

namespace veldomark {
namespace {

thread_local const StopSignalScope* innermost = nullptr;

}  // namespace

StopSignalScope::StopSignalScope(const std::atomic<bool>* stop) : stop_(stop), outer_(innermost) { innermost = this; }

StopSignalScope::~StopSignalScope() { innermost = outer_; }

const StopSignalScope* StopSignalScope::Innermost() { return innermost; }

}  // namespace veldomark
