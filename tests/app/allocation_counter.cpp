#include "tests/app/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
}  // namespace

// Kept in a file of its own: inlined next to its callers, the malloc/free
// pair confuses the compiler's new/delete matching.
void* operator new(std::size_t size) {
    if (gCounting) {
        ++gAllocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sortie::fixture {

void StartCountingAllocations() {
    gAllocations = 0;
    gCounting = true;
}

int StopCountingAllocations() {
    gCounting = false;
    return gAllocations;
}

}  // namespace sortie::fixture
