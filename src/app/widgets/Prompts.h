#pragma once
// The one seam for message boxes, yes/no questions and file dialogs. Windows never call
// QMessageBox or QFileDialog themselves: the program passes the Qt implementation, tests pass
// a scripted one that records what was shown and answers as told.

#include <QString>

class QWidget;

namespace tesseron {

class Prompts {
public:
    enum class Icon { Warning, Information, Critical };

    virtual ~Prompts() = default;
    virtual void ShowMessage(QWidget* parent, const QString& title, const QString& text, Icon icon) = 0;
    // True only for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // The chosen file, or an empty string when the dialog was cancelled.
    // `filter` uses the platform form "txt files(*.txt)|*.txt"; an empty `startFolder` lets the
    // dialog start where it likes.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& filter, const QString& startFolder = {}) = 0;
    virtual QString ChooseSaveFile(QWidget* parent, const QString& filter, const QString& startFolder = {}) = 0;
};

// Real dialogs.
class QtPrompts final : public Prompts {
public:
    void ShowMessage(QWidget* parent, const QString& title, const QString& text, Icon icon) override;
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
    QString ChooseOpenFile(QWidget* parent, const QString& filter, const QString& startFolder) override;
    QString ChooseSaveFile(QWidget* parent, const QString& filter, const QString& startFolder) override;
};

// "txt files(*.txt)|*.txt" -> "txt files (*.txt)": the platform's filter form in Qt's.
QString QtFileFilter(const QString& platformFilter);

}  // namespace tesseron
