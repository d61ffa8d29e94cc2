#pragma once

namespace ledgora {

// Lets a window repaint between steps of a long operation without taking the user's input.
void repaintBetweenSteps();

} // namespace ledgora
