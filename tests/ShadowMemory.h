#pragma once

// Whether this build runs under a sanitizer whose shadow memory takes a large share of the address space
// (AddressSanitizer, ThreadSanitizer): a process whose address space is capped cannot even start there. gcc
// tells by macros, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool ShadowMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool ShadowMemory = true;
#else
inline constexpr bool ShadowMemory = false;
#endif
#else
inline constexpr bool ShadowMemory = false;
#endif
