#include "effects/TreeEffect.h"

namespace game {

TB_REGISTER(TreeEffect)

}  // namespace game
