/*
 * The posting and print choice window is one four-button MessageWindow. prepare relabels, shows
 * and hides its buttons for the mode before exec. Buttons 1 to 3 close the window with results 1
 * to 3. Button 4 only opens the print layout through the opener callback and leaves the window
 * open. Esc rejects the window, which makes exec return 0.
 */
#include "Tfm3ask.h"

#include <QPushButton>
#include <QTextEdit>
#include <utility>

namespace ledgora {

Tfm3ask::Tfm3ask(QWidget *parent) : MessageWindow(QStyle::SP_MessageBoxQuestion, QSize(445, 169), parent) {
    // sButton4 sits where sButton1 is, which print mode hides.
    const int order[] = {0, 3, 1, 2};
    for (int index : order)
        buttons_[index] = addButton(QStringLiteral("sButton%1").arg(index + 1));
    for (int index = 0; index < 3; ++index)
        connect(buttons_[index], &QPushButton::clicked, this, [this, index] { done(index + 1); });
    connect(buttons_[3], &QPushButton::clicked, this, [this] {
        if (printLayoutOpener_)
            printLayoutOpener_(this);
    });

    // The option lines line up their dashes with blanks, which needs a font whose Chinese
    // characters are exactly twice as wide as its Latin ones.
    QFont aligned = textBox()->font();
    aligned.setFamilies({QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                         QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("WenQuanYi Zen Hei Mono")});
    aligned.setStyleHint(QFont::TypeWriter);
    textBox()->setFont(aligned);
}

int Tfm3ask::choose(Mode mode) {
    prepare(mode);
    return exec();
}

void Tfm3ask::setPrintLayoutOpener(std::function<void(QWidget *parent)> opener) {
    printLayoutOpener_ = std::move(opener);
}

void Tfm3ask::prepare(Mode mode) {
    QStringList lines;
    QPushButton *focus = nullptr;
    if (mode == Mode::Posting) {
        setWindowTitle(QStringLiteral("过帐提示"));
        buttons_[0]->setText(QStringLiteral("单据过帐"));
        buttons_[1]->setText(QStringLiteral("存入草稿"));
        buttons_[2]->setText(QStringLiteral("取消"));
        buttons_[0]->setVisible(true);
        buttons_[3]->setVisible(false);
        lines << QStringLiteral("请选择对本单据的处理方式：") << QString()
              << QStringLiteral(" 单据过帐 - 正式生效，库存及流水帐等将发生变化。")
              << QStringLiteral(" 存入草稿 - 暂时存入草稿，可以随时提取出来操作。")
              << QStringLiteral(" 取消     - 放弃选择，重新返回单据操作。")
              << QStringLiteral(" Esc      - 放弃选择，重新返回单据操作。");
        focus = buttons_[0];
    } else {
        setWindowTitle(QStringLiteral("提示"));
        buttons_[3]->setText(QStringLiteral("单据打印管理"));
        buttons_[1]->setText(QStringLiteral("打印"));
        buttons_[2]->setText(QStringLiteral("不打印"));
        buttons_[0]->setVisible(false);
        buttons_[3]->setVisible(true);
        lines << QStringLiteral("请选择打印操作：") << QString()
              << QStringLiteral(" 单据打印管理 - 进入单据打印管理进行打印设置。")
              << QStringLiteral(" 打印         - 打印单据。")
              << QStringLiteral(" 不打印       - 放弃打印，重新返回单据操作。");
        focus = buttons_[1];
    }
    // Only the focused button is the default, so Return picks 单据过帐 or 打印 whatever mode the window
    // was last prepared for.
    for (QPushButton *button : buttons_)
        button->setDefault(button == focus);
    focus->setFocus();
    // The text is shown last because showText sizes the window from the button row, whose width
    // depends on the new labels and visibility.
    showText(lines.join(QLatin1Char('\n')));
}

} // namespace ledgora
