#pragma once

// The C++20 coroutine names the engine uses. A standard library that ships
// them only as the coroutines TS (the browser toolchain's libc++) gets them
// aliased into std, so the routines compile the same everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
