// A single-line field for one code text.
//
// Each typed character passes through the field's key rule, which may let it
// through, change it, or swallow it. Editing keys and the clipboard and undo
// shortcuts work as in any line edit; pasted and dropped text is not
// filtered. The hint shows after the pointer has rested half a second, for
// two and a half seconds.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <optional>

class CodeField : public QLineEdit
{
    Q_OBJECT

public:
    // Given a typed character, the character to insert, or none.
    using KeyRule = std::function<std::optional<char32_t>(char32_t typed)>;

    static constexpr int kHintDelayMs = 500;
    static constexpr int kHintShownMs = 2500;

    explicit CodeField(QWidget* parent = nullptr);

    void setKeyRule(KeyRule rule) { keyRule_ = std::move(rule); }

    // Adds entries of the window's own below the usual edit entries of the
    // field's context menu.
    void setContextMenuExtension(std::function<void(QMenu* menu)> extend) { extendMenu_ = std::move(extend); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The typed text with every character passed through the key rule.
    QString filtered(const QString& typed) const;
    void showHint();

    KeyRule keyRule_;
    std::function<void(QMenu*)> extendMenu_;
    QTimer hintTimer_;
};
