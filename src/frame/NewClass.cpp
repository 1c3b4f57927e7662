#include "frame/NewClass.h"

namespace game {

TB_REGISTER(NewClass)

}  // namespace game
