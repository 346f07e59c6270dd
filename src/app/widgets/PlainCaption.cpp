#include "app/widgets/PlainCaption.h"

#include <QRegularExpression>

namespace tesseron {

QString PlainCaption(const QString& caption) {
    QString text = caption;
    // The Chinese form: the letter in brackets is not part of the words.
    static const QRegularExpression kBracketedKey(QStringLiteral("[(（]&[^&\\s][)）]"));
    text.remove(kBracketedKey);
    QString plain;
    plain.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == '&') {
            if (index + 1 < text.size() && text[index + 1] == '&') {
                plain += '&';
                ++index;
            }
            continue;
        }
        plain += text[index];
    }
    return plain;
}

}  // namespace tesseron
