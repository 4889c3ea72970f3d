#pragma once

// Built with the address sanitizer (GCC says so with a macro, clang with a
// feature), which reserves more address space than any limit leaves and
// takes over what happens when memory runs out.
#if defined(__SANITIZE_ADDRESS__)
#define PENNANT_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PENNANT_ADDRESS_SANITIZER
#endif
#endif
