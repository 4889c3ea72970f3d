#pragma once

#include "res/DialogTemplate.h"

// The program's dialog templates, one table each, in res/Dialog<id>.cpp.
namespace res {

// The note on the forms whose selector values are sanitised.
inline constexpr char16_t kSanitiseNote[] =
    u"规则内不支持\",\"号或“(”或\")\"号,系统会自动替换为?号代替";

extern const DialogTemplate kDialog100; // About box
extern const DialogTemplate kDialog102; // main window
extern const DialogTemplate kDialog103; // create process
extern const DialogTemplate kDialog131; // open process
extern const DialogTemplate kDialog203; // destroy process
extern const DialogTemplate kDialog132; // process scan
extern const DialogTemplate kDialog133; // start process
extern const DialogTemplate kDialog134; // library module
extern const DialogTemplate kDialog135; // driver
extern const DialogTemplate kDialog136; // file
extern const DialogTemplate kDialog137; // registry
extern const DialogTemplate kDialog138; // network connection
extern const DialogTemplate kDialog139; // HTTP and DNS
extern const DialogTemplate kDialog140; // callback check
extern const DialogTemplate kDialog150; // remote thread
extern const DialogTemplate kDialog155; // window

// Every template FindTemplate knows.
inline constexpr const DialogTemplate *kTemplates[] = {
    &kDialog100, &kDialog102, &kDialog103, &kDialog131, &kDialog203, &kDialog132,
    &kDialog133, &kDialog134, &kDialog135, &kDialog136, &kDialog137, &kDialog138,
    &kDialog139, &kDialog140, &kDialog150, &kDialog155,
};

} // namespace res
