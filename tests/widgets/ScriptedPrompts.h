#pragma once
// Test stand-ins for the dialog and desktop seams: they record what the program showed or
// asked for and answer as the test scripted.

#include "app/widgets/Desktop.h"
#include "app/widgets/Prompts.h"

#include <QStringList>
#include <deque>

namespace tesseron::testing {

class ScriptedPrompts final : public Prompts {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon;
    };

    void ShowMessage(QWidget*, const QString& title, const QString& text, Icon icon) override {
        messages.push_back({title, text, icon});
    }
    bool AskYesNo(QWidget*, const QString& title, const QString& text) override {
        questions.push_back({title, text, Icon::Warning});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString ChooseOpenFile(QWidget*, const QString& filter, const QString& startFolder) override {
        startFolders << startFolder;
        return NextFile(filter);
    }
    QString ChooseSaveFile(QWidget*, const QString& filter, const QString& startFolder) override {
        startFolders << startFolder;
        return NextFile(filter);
    }

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::deque<bool> answers;
    std::deque<QString> files;  // an empty entry stands for a cancelled dialog
    QStringList filters;
    QStringList startFolders;  // where each file dialog was asked to start

private:
    QString NextFile(const QString& filter) {
        filters << filter;
        if (files.empty()) return {};
        QString file = files.front();
        files.pop_front();
        return file;
    }
};

class RecordingDesktop final : public Desktop {
public:
    bool OpenUrl(const QUrl& url) override {
        openedUrls << url.toString();
        return urlsOpen;
    }
    bool StartProgram(const QString& program, const QStringList&) override {
        startedPrograms << program;
        return true;
    }
    QString SearchPath() const override { return searchPath; }

    QStringList openedUrls;
    QStringList startedPrograms;
    bool urlsOpen = true;
    QString searchPath;  // empty: no desktop calculator anywhere
};

}  // namespace tesseron::testing
