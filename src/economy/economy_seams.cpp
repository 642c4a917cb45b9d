/*
 * Defines the shared tutorial slot, null until a tutorial manager registers.
 */
#include "economy/economy_seams.h"

namespace pixling {

TutorialSlot* TutorialSlot::instance = nullptr;

}  // namespace pixling
