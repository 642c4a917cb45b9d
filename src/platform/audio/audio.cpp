/*
 * Keeps the process's one backend in a function-local static, putting the null backend there when
 * one is asked for and the slot is empty.
 */
#include "platform/audio/audio_backend.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

uint64_t generation = 0;

}  // namespace

AudioBackend& Audio::Install(std::unique_ptr<AudioBackend> backend) {
    Slot().reset();
    // Clips stamped with an earlier generation fail AudioSource::Usable from here on.
    ++generation;
    Slot() = backend ? std::move(backend) : MakeNullAudio();
    return *Slot();
}

AudioBackend& Audio::Current() {
    if (!Slot()) Install(MakeNullAudio());
    return *Slot();
}

void Audio::Shutdown() {
    Slot().reset();
    ++generation;
}

uint64_t Audio::Generation() {
    return generation;
}

}  // namespace engine
