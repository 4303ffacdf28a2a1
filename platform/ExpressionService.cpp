/*
 * Keeps the published maker in one pointer, read at each opening, so publishing another affects
 * only sessions opened later.
 */
#include "platform/ExpressionService.h"

namespace bexaro::platform {
namespace {

ExpressionSessionMaker published = nullptr;

}  // namespace

void PublishExpressions(ExpressionSessionMaker maker) { published = maker; }

std::unique_ptr<ExpressionSession> OpenExpressionSession(const ExpressionSettings& settings) {
    return published ? published(settings) : nullptr;
}

}  // namespace bexaro::platform
