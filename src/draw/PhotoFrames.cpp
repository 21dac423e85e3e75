#include "draw/PhotoFrames.h"

#include "data/DatabaseError.h"
#include "data/LockWait.h"
#include "data/PhotoSampler.h"
#include "data/TDataModule2.h"
#include "platform/pictures/SlotPictures.h"

#include <QSqlQuery>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {

// Enough frames on their way to keep both cores decoding while a tick takes one.
const int FramesAhead = 3;

// Decoding yields to the window thread, so keys and the button answer at once while the
// workers are busy with large files.
void yieldToTheWindow()
{
#ifdef Q_OS_LINUX
    thread_local bool lowered = false;
    if (!lowered) {
        // On Linux the nice value is per thread; 0 names the calling one.
        setpriority(PRIO_PROCESS, 0, 10);
        lowered = true;
    }
#endif
}

bool openConnection(QSqlDatabase &db, QString &error)
{
    try {
        db = TDataModule2::programConnection();
    } catch (const DatabaseError &failure) {
        error = failure.message();
        return false;
    }
    return true;
}

bool countOf(QSqlQuery &query, int &count)
{
    if (!query.exec() || !query.next())
        return false;
    count = query.value(0).toInt();
    return true;
}

}

PhotoFrames::PhotoFrames(QObject *parent) : QObject(parent)
{
}

PhotoFrames::~PhotoFrames()
{
    discard();
    m_workers.waitForDone();
}

void PhotoFrames::setDecoder(Decoder decoder)
{
    m_decoder = std::move(decoder);
}

PhotoFrames::Decoder PhotoFrames::decoder() const
{
    if (m_decoder)
        return m_decoder;
    return &SlotPictures::decode;
}

bool PhotoFrames::fill(const FrameLayout &layout, FrameFailure &failure)
{
    failure = FrameFailure();
    while (m_frames.size() < FramesAhead) {
        QSqlDatabase db;
        if (!openConnection(db, failure.message))
            return false;
        const ShortLockWait wait(db);
        QList<UndrawnPhoto> picks;
        if (!PickUndrawnPhotos(db, layout.count, picks, failure.message, failure.statement)) {
            failure.trouble = LastTrouble(db);
            return false;
        }
        auto frame = std::make_shared<Frame>();
        frame->layout = layout;
        for (const UndrawnPhoto &pick : picks)
            frame->photos.push_back({pick.id, pick.fileName, pick.name, QImage()});
        frame->undecoded = int(frame->photos.size());
        m_frames.append(frame);
        const Decoder decode = decoder();
        for (int index = 0; index < int(frame->photos.size()); ++index) {
            const QSize box = index < layout.slotSizes.size() ? layout.slotSizes[index] : QSize();
            m_workers.start([frame, index, box, decode] {
                yieldToTheWindow();
                FramePhoto &photo = frame->photos[size_t(index)];
                if (!frame->dropped.load(std::memory_order_relaxed))
                    photo.picture = decode(photo.fileName, box, frame->layout.keepProportions);
                frame->undecoded.fetch_sub(1, std::memory_order_release);
            });
        }
    }
    return true;
}

bool PhotoFrames::ready(const FrameLayout &layout)
{
    if (m_frames.isEmpty())
        return false;
    const Frame &head = *m_frames.first();
    if (head.undecoded.load(std::memory_order_acquire) > 0)
        return false;
    // Frames picked before a change of the layout or of the pool would show what can no
    // longer be drawn; the next fill picks anew.
    if (!(head.layout == layout) || !stillUndrawn(head)) {
        discard();
        return false;
    }
    return true;
}

PhotoFrame PhotoFrames::take()
{
    PhotoFrame frame;
    if (m_frames.isEmpty())
        return frame;
    const std::shared_ptr<Frame> head = m_frames.takeFirst();
    frame.photos = QList<FramePhoto>(head->photos.begin(), head->photos.end());
    return frame;
}

void PhotoFrames::discard()
{
    for (const std::shared_ptr<Frame> &frame : std::as_const(m_frames))
        frame->dropped = true;
    m_frames.clear();
}

bool PhotoFrames::stillUndrawn(const Frame &frame) const
{
    QSqlDatabase db;
    QString error;
    if (!openConnection(db, error))
        return false;
    // Under another program's lock the frame is dropped, and the tick keeps what it shows.
    const ShortLockWait wait(db);
    const int picked = int(frame.photos.size());
    if (picked > 0) {
        QStringList marks;
        for (int index = 0; index < picked; ++index)
            marks.append(QStringLiteral("?"));
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select count(*) from photo where class is null and id in (%1)")
                          .arg(marks.join(QLatin1Char(','))));
        for (const FramePhoto &photo : frame.photos)
            query.addBindValue(photo.id);
        int undrawn = 0;
        if (!countOf(query, undrawn) || undrawn != picked)
            return false;
    }
    if (picked >= frame.layout.count)
        return true;
    // A short frame is right only while the pool is still that small.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from photo where class is null"));
    int pool = 0;
    return countOf(query, pool) && pool == picked;
}

void PhotoFrames::sharpen(int slot, int id, const QString &fileName, QSize box, bool keepProportions)
{
    const Decoder decode = decoder();
    m_workers.start([this, slot, id, fileName, box, keepProportions, decode] {
        yieldToTheWindow();
        const QImage picture = decode(fileName, box, keepProportions);
        if (picture.isNull())
            return;
        QMetaObject::invokeMethod(
            this, [this, slot, id, picture] { Q_EMIT sharpened(slot, id, picture); }, Qt::QueuedConnection);
    });
}
