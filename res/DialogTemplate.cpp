/*
 * Looks up a dialog template by id with a linear scan of kTemplates.
 */
#include "res/DialogTemplate.h"

#include "res/Templates.h"

namespace res {

const DialogTemplate *FindTemplate(int id)
{
    for (const DialogTemplate *dialog : kTemplates) {
        if (dialog->id == id)
            return dialog;
    }
    return nullptr;
}

} // namespace res
