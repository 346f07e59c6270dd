/*
 * Loads a scheme file into a copy of the panel's current settings and applies it only on success;
 * on a refusal the panel is untouched and the message names the file, worded by whether it could
 * not be opened.
 */
#include "combos/widgets/SchemeLoading.h"

#include "app/widgets/AppContext.h"
#include "combos/widgets/FilterPanel.h"
#include "filter/core/SchemeFileCheck.h"

namespace tesseron {

bool LoadSchemeIntoPanel(AppContext& context, QWidget* parent, FilterPanel& panel, const QString& file) {
    FilterSettings settings = panel.Settings();
    const auto loaded = LoadCheckedSchemeFile(file.toStdString(), settings);
    if (!loaded) {
        const char* key = loaded.error() == SchemeRefusal::CannotOpen ? "msgopenfail" : "msgnotscheme";
        context.messages.ShowText(parent, file + ' ' + context.localization.Text(key));
        return false;
    }
    panel.ApplySettings(settings);
    return true;
}

}  // namespace tesseron
