#pragma once

#include <turbojpeg.h>

#include <memory>

namespace bilder {

// A TurboJPEG coder, destroyed with its owner.
struct TjFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TTjHandle = std::unique_ptr<void, TjFree>;

} // namespace bilder
