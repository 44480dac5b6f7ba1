#pragma once

#include "context/context.h"

namespace vittaram {

struct SampleSize {
    int groups = 8;
    int membersPerGroup = 12;
    int meetingsPerGroup = 18;
};

/// The books of a whole district.
inline constexpr SampleSize districtSize{2000, 15, 60};

/// Fills the open, empty workarea with believable books that end at the context's today. Every run gives the same.
void fillSample(Context& context, const SampleSize& size = {});

/// Copies the default workarea and the control database from one program folder to another.
void copyBookFiles(const ProgramFolder& from, const ProgramFolder& to);

/// Opens the default workarea again after the connection has been closed.
void reopenBooks(Context& context);

/// Puts those two files in place of the context's own, and opens them.
void copyBooks(const ProgramFolder& from, Context& context);

} // namespace vittaram
