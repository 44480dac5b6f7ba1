#pragma once

namespace vittaram {

/// What the reader prints now and then while it gets on. libmdb prints to the same stream, but never this.
inline constexpr char progressMark = '\x06';

} // namespace vittaram
