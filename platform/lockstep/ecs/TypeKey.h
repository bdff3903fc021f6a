#pragma once

namespace tandemere::lockstep {

namespace detail {
int NextTypeKey();
}

/// A small number for `T`, which may be incomplete, for indexing tables by type. Keys are handed out while the program
/// starts and differ between builds, so they never enter a frame.
template <class T>
inline const int kTypeKey = detail::NextTypeKey();

}  // namespace tandemere::lockstep
