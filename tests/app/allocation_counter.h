#pragma once

namespace sortie::fixture {

// Counts the heap allocations made between start and stop (the test
// program's operator new is replaced for this).
void StartCountingAllocations();
int StopCountingAllocations();

}  // namespace sortie::fixture
