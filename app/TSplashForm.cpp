/*
 * A fixed-size, borderless splash window that stays on top. It shows a scaled picture with the
 * version text in a white, centred strip near the bottom, and it is centred on the primary screen.
 * A single-shot timer started in the constructor closes it after showMs milliseconds. The window
 * then sets the done flag and emits finished.
 */
#include "app/TSplashForm.h"

#include "core/Version.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace
{
constexpr int SplashWidth = 227;
constexpr int SplashHeight = 150;
constexpr int LabelHeight = 18;
} // namespace

TSplashForm::TSplashForm(int showMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(SplashWidth, SplashHeight);
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, SplashWidth, SplashHeight);
    Image1->setPixmap(QPixmap(QStringLiteral(":/splash.png")));
    Image1->setScaledContents(true);
    Label1 = new QLabel(VersionText(), this);
    Label1->setAlignment(Qt::AlignCenter);
    // The label sits 4 pixels above the bottom edge: y = 150 - 18 - 4 = 128.
    Label1->setGeometry(0, SplashHeight - LabelHeight - 4, SplashWidth, LabelHeight);
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - SplashWidth) / 2, area.top() + (area.height() - SplashHeight) / 2);
    }

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(showMs);
    connect(Timer1, &QTimer::timeout, this, &TSplashForm::Timer1Timer);
    Timer1->start();
}

void TSplashForm::Timer1Timer()
{
    Timer1->stop();
    // The flag is set before close() and finished(), so any handler called from either already
    // sees done() as true.
    m_done = true;
    close();
    Q_EMIT finished();
}
