#pragma once

#include "core/error.h"

namespace vittaram {

class DatabaseError : public Error
{
public:
    enum class Kind {
        Missing,
        /// A wrong password and a file of another kind look alike from outside.
        Unreadable,
        Damaged,
        Locked,
        ReadOnly,
        Full,
        Constraint,
        /// A sum() or total() of figures whose total no amount can hold.
        UnheldTotal,
        /// A stored figure beyond the largest that is read, which would read as another.
        UnheldFigure,
        /// A stored figure that is no number, which a run that must not count it as another refuses: the message
        /// names it and where it lies.
        UnreadFigure,
        /// The same, where the read could not tell where the figure lies, as a sum() or total() cannot.
        UnplacedFigure,
        Other,
    };

    DatabaseError(Kind kind, const QString& message)
        : Error(message)
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace vittaram
