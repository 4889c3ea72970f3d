#pragma once

#include "support/MainWindowFixture.h"

#include <QObject>
#include <QTest>

#include <memory>

// A test of one rule form: every test function starts with a fresh main
// window showing the form, and ends checking that no window is left over.
class FormTest : public QObject
{
    Q_OBJECT

public:
    explicit FormTest(const QString &item) : m_item(item) {}

protected:
    std::unique_ptr<MainWindowFixture> m_window;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<MainWindowFixture>();
        QVERIFY(m_window->show(m_item));
    }

    void cleanup()
    {
        m_window.reset();
        QVERIFY(NoStrayWindows());
    }

private:
    QString m_item;
};
