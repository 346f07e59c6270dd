#pragma once
// The filter's inner loops count bits hundreds of millions of times. The x86-64 baseline has
// no popcount instruction (a library call stands in for it), so those loops are compiled
// again for processors that have one, and the best version is picked when the program loads.
// Everything such a loop calls is inlined into it (flatten), so that the counting inside
// the calls is compiled for the same processor as the loop.

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__) && !defined(__POPCNT__)
#define TESSERON_BIT_COUNTING_KERNEL __attribute__((flatten, target_clones("arch=x86-64-v3", "popcnt", "default")))
#else
#define TESSERON_BIT_COUNTING_KERNEL __attribute__((flatten))
#endif
