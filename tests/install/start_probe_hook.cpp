// Preloaded into the installed program (LD_PRELOAD): takes the place of the
// application object's constructor, runs the real one and then arms the
// probe. Kept apart from Qt's headers, which declare the same symbol.
#include <dlfcn.h>

void ArmStartProbe();

namespace {

using TConstructor = void (*)(void*, int&, char**, int);

void Construct(const char* symbol, void* self, int& argc, char** argv, int flags) {
    const auto real = reinterpret_cast<TConstructor>(dlsym(RTLD_NEXT, symbol));
    real(self, argc, argv, flags);
    ArmStartProbe();
}

} // namespace

// QApplication::QApplication(int&, char**, int), complete and base object.
extern "C" void _ZN12QApplicationC1ERiPPci(void* self, int& argc, char** argv, int flags) {
    Construct("_ZN12QApplicationC1ERiPPci", self, argc, argv, flags);
}
extern "C" void _ZN12QApplicationC2ERiPPci(void* self, int& argc, char** argv, int flags) {
    Construct("_ZN12QApplicationC2ERiPPci", self, argc, argv, flags);
}
