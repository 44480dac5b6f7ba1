#pragma once

#include <QProcess>

namespace vittaram {

/// Whether confineChild() bounds the memory of a child. A build with the address sanitizer does not: the sanitizer
/// reserves more address space at the start of every program than any bound of its data allows.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool boundsChildMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool boundsChildMemory = false;
#else
inline constexpr bool boundsChildMemory = true;
#endif
#else
inline constexpr bool boundsChildMemory = true;
#endif

/// Has the program that the process will start use no more memory than that, and end when this program ends, however
/// it ends. Only Linux ends it then; other Unix systems bound its memory, and others start it as it is.
void confineChild(QProcess& process, qint64 mostMemory);

} // namespace vittaram
