#pragma once
#include "framework/IComponent.h"

#include <string>

namespace fw {

// Adapts a view to the device: on a tablet its canvas scaler matches the screen's height, on a
// phone its width; with isLiuHai, a screen with a notch moves the child "Root" 60 units down from
// the top. _IsPad() is the one tablet test of the program (the view stack asks it too).
class IsPad : public IComponent {
public:
    bool isPad = true;
    bool isLiuHai = false;

    // Android: a screen diagonal of 7 inches or more (pixels over dots per inch; a screen that does
    // not know its density is no tablet). iPhone players: a model name starting with "ipa".
    // Elsewhere: false.
    static bool _IsPad();

protected:
    void Start() override;
};

} // namespace fw
