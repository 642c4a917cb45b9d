#pragma once
// The fuzz entries for the readers of outside input: data sheets, the save file and each
// stored value, the settings file, picture sidecars and animation sets. Shared by the
// libFuzzer programs (scripts/fuzz.sh) and the seed replay test of the normal build. Each
// returns 0; a reader that crashes, trips a sanitizer, throws what it promised not to, or
// breaks what it promises aborts the program.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pixling {

// First byte: which sheet (of the 15); the rest is the sheet file's text.
int FuzzSheet(const uint8_t* data, size_t size);
// The bytes are the save file.
int FuzzSaveFile(const uint8_t* data, size_t size);
// The bytes are the JSON text stored under one key, read as every kind the game stores.
int FuzzSavedValue(const uint8_t* data, size_t size);
// The bytes are a file given to `pixling --import-save`.
int FuzzSaveImport(const uint8_t* data, size_t size);
// The bytes are settings.json.
int FuzzSettings(const uint8_t* data, size_t size);
// The bytes are a picture's sidecar ("<picture>.json").
int FuzzPictureSidecar(const uint8_t* data, size_t size);
// The bytes are an animation set ("AnimatorController/<name>.json").
int FuzzAnimationSet(const uint8_t* data, size_t size);

struct FuzzTarget {
    std::string_view name;  // also the seed folder's name
    int (*run)(const uint8_t* data, size_t size);
};
inline constexpr FuzzTarget kFuzzTargets[] = {
    {"sheet", FuzzSheet},
    {"save_file", FuzzSaveFile},
    {"saved_value", FuzzSavedValue},
    {"save_import", FuzzSaveImport},
    {"settings", FuzzSettings},
    {"picture_sidecar", FuzzPictureSidecar},
    {"animation_set", FuzzAnimationSet},
};

}  // namespace pixling
