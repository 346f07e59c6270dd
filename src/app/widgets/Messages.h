#pragma once
// The program's message-box convention in one place: the text is the language table's text
// of a message key, the title is the text of "message3", the icon is the warning icon unless
// the caller says otherwise, and questions go on only on Yes.

#include "app/widgets/Localization.h"
#include "app/widgets/Prompts.h"

namespace tesseron {

class Messages {
public:
    Messages(Prompts& prompts, const Localization& localization) : prompts_(prompts), localization_(localization) {}

    void Show(QWidget* parent, std::string_view key, Prompts::Icon icon = Prompts::Icon::Warning) const {
        ShowText(parent, localization_.Text(key), icon);
    }
    // A message whose text is composed by the caller (a file name before a key's text, say).
    void ShowText(QWidget* parent, const QString& text, Prompts::Icon icon = Prompts::Icon::Warning) const {
        prompts_.ShowMessage(parent, localization_.Text("message3"), text, icon);
    }
    bool Ask(QWidget* parent, const QString& text) const {
        return prompts_.AskYesNo(parent, localization_.Text("message3"), text);
    }

    // The overwrite question of every save command: file name, blank, "message14",
    // line feed, carriage return, "message15".
    bool AskOverwrite(QWidget* parent, const QString& fileName) const {
        return Ask(parent, fileName + ' ' + localization_.Text("message14") + "\n\r" + localization_.Text("message15"));
    }

    Prompts& prompts() const { return prompts_; }

private:
    Prompts& prompts_;
    const Localization& localization_;
};

}  // namespace tesseron
