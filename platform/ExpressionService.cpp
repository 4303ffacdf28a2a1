/*
 * Keeps one session maker for each kind of number in a process-wide pointer, which publishing
 * overwrites and opening a session reads.
 */
#include "platform/ExpressionService.h"

namespace bexaro::platform {
namespace {

ExpressionSessionMaker publishedForWords = nullptr;
ExpressionSessionMaker publishedForFloats = nullptr;

}  // namespace

void PublishExpressions(ExpressionSessionMaker maker, ExpressionNumbers numbers) {
    switch (numbers) {
    case ExpressionNumbers::Words: publishedForWords = maker; break;
    case ExpressionNumbers::Floats: publishedForFloats = maker; break;
    }
}

std::unique_ptr<ExpressionSession> OpenExpressionSession(const ExpressionSettings& settings) {
    // The float format alone decides: {8, true, 16} leaves it empty and goes to the words' maker,
    // "f64" goes to the floats', and a rounding mode without a format still means words.
    const ExpressionSessionMaker maker = settings.floatFormat.empty() ? publishedForWords : publishedForFloats;
    return maker ? maker(settings) : nullptr;
}

}  // namespace bexaro::platform
