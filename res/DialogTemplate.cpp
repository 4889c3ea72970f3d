#include "res/DialogTemplate.h"

#include "res/Templates.h"

namespace res {

const DialogTemplate *FindTemplate(int id)
{
    static const DialogTemplate *const kAll[] = {
        &kDialog100, &kDialog102, &kDialog103, &kDialog131, &kDialog203, &kDialog132,
        &kDialog133, &kDialog134, &kDialog135, &kDialog136, &kDialog137, &kDialog138,
        &kDialog139, &kDialog140, &kDialog150, &kDialog155,
    };
    for (const DialogTemplate *dialog : kAll) {
        if (dialog->id == id)
            return dialog;
    }
    return nullptr;
}

} // namespace res
