#pragma once

#include <utility>

namespace platform {

// A stable sort for the short lists a frame orders (cameras, canvases):
// std::stable_sort asks the heap for a buffer every call, this never does.
template <typename Iterator, typename Less>
void InsertionSort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator next = first + 1; next != last; ++next) {
    auto value = std::move(*next);
    Iterator hole = next;
    for (; hole != first && less(value, *(hole - 1)); --hole) *hole = std::move(*(hole - 1));
    *hole = std::move(value);
  }
}

}  // namespace platform
