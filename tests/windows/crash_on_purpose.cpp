// Says it got this far, then writes through a null pointer. The harness test
// that runs this program passes only when the crash reaches it as a failure.
#include <cstdio>

int main() {
    std::puts("crashing now");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
