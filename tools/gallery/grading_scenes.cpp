#include "gallery/gallery.h"
#include "reports/grading/screens/grading_screen.h"

namespace vittaram {

namespace {

const Scene grading("grading-screen", [](Gallery& gallery) { gallery.show<frmSHGGrading>(); });

} // namespace

} // namespace vittaram
