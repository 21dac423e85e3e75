/*
 * Holds the table of shipped backgrounds and turns one entry into an image. Render makes a black
 * kWidth by kHeight RGB32 canvas, hands it to the entry's paint function, then overlays the
 * entry's greeting text in its fill colour when there is one.
 */
#include "pictures.h"

#include "backgrounds.h"
#include "canvas.h"

const QList<Picture> &Pictures()
{
    // Built once, on the first call, and kept for the rest of the run, so callers may hold the
    // returned reference. Only the three holiday entries give a greeting and colour; the others
    // leave both empty.
    static const QList<Picture> pictures{
        {QStringLiteral("TIGER.jpg"), paintLuckyTiger, {}, {}},
        {QStringLiteral("abstract.jpg"), paintAbstract, {}, {}},
        {QStringLiteral("naivete.jpg"), paintPure, {}, {}},
        {QStringLiteral("lucky.jpg"), paintLucky, {}, {}},
        {QStringLiteral("red.jpg"), paintRed, {}, {}},
        {QStringLiteral("gorgeous.jpg"), paintGorgeous, {}, {}},
        {QStringLiteral("blue.jpg"), paintBlue, {}, {}},
        {QStringLiteral("green.jpg"), paintGreen, {}, {}},
        {QStringLiteral("deep.jpg"), paintDeep, {}, {}},
        {QStringLiteral("morden.jpg"), paintModern, {}, {}},
        {QStringLiteral("nature.jpg"), paintNature, {}, {}},
        {QStringLiteral("wedding.jpg"), paintWedding, {}, {}},
        {QStringLiteral("MerryChristmas.jpg"), paintChristmas, QStringLiteral("Merry Christmas"), QColor(245, 248, 255)},
        {QStringLiteral("happyholiday.jpg"), paintHolidays, QStringLiteral("Happy Holidays"), QColor(255, 236, 170)},
        {QStringLiteral("newyear.jpg"), paintNewYear, QStringLiteral("Happy New Year"), QColor(255, 214, 110)},
        {QStringLiteral("Clover.jpg"), paintClover, {}, {}},
        {QStringLiteral("bg.jpg"), paintStage, {}, {}},
    };
    return pictures;
}

QImage Render(const Picture &picture, bool withGreeting)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so any area a paint function leaves untouched
    // comes out black.
    image.fill(Qt::black);
    picture.paint(image);
    // With withGreeting false, every entry comes back as its bare painting.
    if (withGreeting && !picture.greeting.isEmpty())
        greeting(image, picture.greeting, picture.greetingFill);
    return image;
}
