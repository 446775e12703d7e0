// Browsers start a page's sound only after a gesture of the player: the first touch, click or
// key resumes the sound device (SDL's audio context), and hiding the page suspends it.
(function () {
    function context() {
        return Module.SDL2 && Module.SDL2.audioContext;
    }
    function resume() {
        const audio = context();
        if (audio && audio.state !== 'running' && document.visibilityState === 'visible') {
            audio.resume();
        }
    }
    for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown']) {
        window.addEventListener(type, resume, {capture: true, passive: true});
    }
    document.addEventListener('visibilitychange', function () {
        const audio = context();
        if (!audio) return;
        if (document.visibilityState === 'hidden') {
            audio.suspend();
        } else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) {
            audio.resume();
        }
    });
})();
