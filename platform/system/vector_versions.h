// Functions compiled once more for wide vectors, the loader choosing the version that the processor can run.
#pragma once

/// Marks a function whose loops are worth compiling once more for wide vectors. The loader picks the version, as it
/// does between a `[[gnu::target("default")]]` function and its `[[gnu::target("avx2")]]` twin where
/// `HAS_AVX2_VERSIONS` is defined. Clang cannot clone a function that is declared before it is marked, nor one that is
/// also flattened, so its builds (the fuzzers') and the sanitizers' take the portable loops alone.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VECTORISED __attribute__((target_clones("avx2", "default")))
#define HAS_AVX2_VERSIONS 1
#else
#define VECTORISED
#endif
