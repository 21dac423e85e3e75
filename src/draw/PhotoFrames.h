#pragma once

#include "data/StorageTrouble.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// One photo of a frame with its picture, decoded for its slot. A null picture means the
// file is missing or unreadable.
struct FramePhoto
{
    int id = 0;
    QString fileName;
    QString name;
    QImage picture;
};

// The photos of one roll tick, in slot order.
struct PhotoFrame
{
    QList<FramePhoto> photos;
};

// Why frames could not be picked: the engine's message, the statement that ran and what kind
// of trouble it is.
struct FrameFailure
{
    QString message;
    QString statement;
    StorageTrouble trouble = StorageTrouble::None;
};

// How a roll tick lays its photos out: how many, in slots of which sizes.
struct FrameLayout
{
    int count = 0;
    QList<QSize> slotSizes;
    bool keepProportions = true;

    bool operator==(const FrameLayout &other) const = default;
};

// The photo roll's frames made ahead: the picks for the next ticks are made in advance and
// their pictures decoded on worker threads, so a tick only takes a frame that is ready.
// Lives on the window thread, which owns the database connection the picks run on.
class PhotoFrames : public QObject
{
    Q_OBJECT
public:
    using Decoder = std::function<QImage(const QString &path, QSize box, bool keepProportions)>;

    explicit PhotoFrames(QObject *parent = nullptr);
    ~PhotoFrames() override;

    // Replaces the decoder the workers run; an empty one restores the real one.
    void setDecoder(Decoder decoder);

    // Picks frames for the ticks ahead until enough are on their way. On failure returns false
    // and says why. A lock held by another program fails at once instead of holding the window.
    bool fill(const FrameLayout &layout, FrameFailure &failure);
    // Whether the oldest frame is decoded and still fits: made for this layout, its photos all
    // undrawn, and as full as the pool allows. Frames that no longer fit are dropped.
    bool ready(const FrameLayout &layout);
    // The oldest frame; only after ready() said yes.
    PhotoFrame take();
    // Drops every frame made ahead: their picks will never be shown.
    void discard();
    int pending() const { return int(m_frames.size()); }

    // Decodes one shown photo anew for a slot that grew; sharpened() brings it back.
    void sharpen(int slot, int id, const QString &fileName, QSize box, bool keepProportions);

Q_SIGNALS:
    void sharpened(int slot, int id, const QImage &picture);

private:
    struct Frame
    {
        FrameLayout layout;
        // Each worker fills one element; the vector itself never changes while they run.
        std::vector<FramePhoto> photos;
        std::atomic<int> undecoded{0};
        std::atomic<bool> dropped{false};
    };

    bool stillUndrawn(const Frame &frame) const;
    Decoder decoder() const;

    QList<std::shared_ptr<Frame>> m_frames;
    Decoder m_decoder;
    // Workers of their own, so the window waits for none of them but at the end.
    QThreadPool m_workers;
};
