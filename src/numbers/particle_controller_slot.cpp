/*
 * Defines the shared interface pointer, null until an implementation is put in it.
 */
#include "numbers/particle_controller_slot.h"

namespace pixling {

ParticleControllerSlot* ParticleControllerSlot::instance = nullptr;

}  // namespace pixling
