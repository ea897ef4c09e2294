/*
 * Binds a stream to its device, which must outlive the reading, with fixed version and byte order.
 */
#include "Processors/Processor.h"

#include <QDataStream>

namespace OrvelSystem::Import {

void Processor::attach(QDataStream& stream, QIODevice& device)
{
    stream.setDevice(&device);
    stream.setVersion(QDataStream::Qt_4_5);
    stream.setByteOrder(QDataStream::BigEndian);
}

} // namespace OrvelSystem::Import
