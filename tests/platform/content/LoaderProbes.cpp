/*
 * Registers both probe behaviours, so scene text can name them by type.
 */
#include "LoaderProbes.h"

namespace engine::loadertest {

TB_REGISTER(LoaderPart)
TB_REGISTER(LoaderProbe)

}  // namespace engine::loadertest
