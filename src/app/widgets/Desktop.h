#pragma once
// What the program asks of the desktop: open a page or mail link with the default handler
// and start another program beside it. A seam so that tests record instead of launching.

#include <QStringList>
#include <QUrl>

namespace tesseron {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool OpenUrl(const QUrl& url) = 0;
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // The search path for programs (PATH).
    virtual QString SearchPath() const = 0;
};

class QtDesktop final : public Desktop {
public:
    bool OpenUrl(const QUrl& url) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    QString SearchPath() const override;
};

}  // namespace tesseron
