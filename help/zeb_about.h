#pragma once

#include <QTextEdit>

class QResizeEvent;
class QTextDocument;

namespace Ui {
class ZEB_about;
}

// The about window; its text is composed in code so that a language switch can rebuild it.
class ZEB_about : public QTextEdit
{
    Q_OBJECT

public:
    explicit ZEB_about(QWidget *parent = nullptr);
    ~ZEB_about() override;

    void fill_text();

protected slots:
    void resizeEvent(QResizeEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_Close_clicked();

private:
    Ui::ZEB_about *ui;
    QTextDocument *doc;

    friend class ZEB_test_probe;
};
