#pragma once

#include <QValidator>

namespace ledgora {

// The document number box: typed letters turn upper case and at most 13 characters can be typed. A longer
// number put in by the program stays as it is.
class NumberBoxValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberBoxValidator(QObject *parent) : QValidator(parent) {}

    State validate(QString &input, int &pos) const override;
};

} // namespace ledgora
