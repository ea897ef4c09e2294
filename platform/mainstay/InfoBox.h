// The numeric read-outs in the status bar. A field is shown from when it is set until it is cleared.
#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

#include <map>
#include <optional>

namespace OrvelSystem {

enum class InfoField : unsigned {
    DeltaX = 0x4,
    DeltaY = 0x8,
    Length = 0x10,
    Rotation = 0x20, ///< How far something has been turned.
    Angle = 0x40,    ///< A direction, from the x axis.
    Opening = 0x80,
    CurveLength = 0x100,
    CurveDepth = 0x200,
    Radius = 0x400,
    Width = 0x10000,
    Height = 0x20000,
    Progress = 0x80000,
};
Q_DECLARE_FLAGS(InfoFields, InfoField)
Q_DECLARE_OPERATORS_FOR_FLAGS(InfoFields)

/// Receives the progress of a long operation.
class ProgressDisplay
{
public:
    virtual ~ProgressDisplay() = default;
    virtual void setProgress(InfoField field, int percent) = 0;
};

class InfoBox : public QObject, public ProgressDisplay
{
    Q_OBJECT

public:
    /// A length is in centimetres; anything else is an angle in degrees.
    void setValue(InfoField field, double value, bool isLength);
    void setProgress(InfoField field, int percent) override;
    void clear(InfoFields fields);
    void clearAll();

    std::optional<double> value(InfoField field) const;
    /// The labelled read-outs in the user's unit, without the progress, which has a bar of its own.
    QString text() const;

signals:
    void changed();
    void progressed(int percent);

private:
    struct ReadOut {
        double value;
        bool isLength;
    };

    std::map<InfoField, ReadOut> m_readOuts;
};

InfoBox* GetInfoBox();

} // namespace OrvelSystem
