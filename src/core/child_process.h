#pragma once

#include <QProcess>

namespace vittaram {

/// Has the program that the process will start use no more memory than that, and end when this program ends, however
/// it ends. Only Linux ends it then; other Unix systems bound its memory, and others start it as it is.
void confineChild(QProcess& process, qint64 mostMemory);

} // namespace vittaram
