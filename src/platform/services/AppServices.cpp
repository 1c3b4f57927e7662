#include "platform/services/AppServices.h"

namespace engine {

// Out of line so the vtable lives in one object file.
AppServices::~AppServices() = default;

}  // namespace engine
