// Makes a dart in a piece's outline: from three clicks, or from one on a V that the outline has already.
#pragma once

#include "garmentry/commands/DocumentCommand.h"
#include "garmentry/info/FoldInfo.h"

#include <QCoreApplication>

#include <memory>

namespace OrvelSystem {

class Selection;

class DevelopContourDartCommand : public DocumentCommand
{
    Q_DECLARE_TR_FUNCTIONS(OrvelSystem::DevelopContourDartCommand)

public:
    struct DartData;
    static constexpr int kComplete = 3;

    using DocumentCommand::DocumentCommand;

    /// Takes the two ends of the legs and then the apex, and tells how many of them it has. A click that makes no sense
    /// is passed over. The last one also gives the dart's measures; where no dart can stand there, the refusal says
    /// why.
    static int validateClick(const std::shared_ptr<Selection>& pick, std::shared_ptr<DartData>& data, double& width,
                             double& length, QString* refusal = nullptr);
    /// Null where the dart cannot be made; the refusal then says why.
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<DartData>& data,
                                const ContourDartInfo& info, QString* refusal = nullptr);

    static bool isValidForExpressMode(const std::shared_ptr<Selection>& pick, double* width, double* length);
    static QUndoCommand* create(const std::shared_ptr<Document>& document, const std::shared_ptr<Selection>& pick,
                                const ContourDartInfo& info, QString* refusal = nullptr);
};

} // namespace OrvelSystem
