// The game as a phone's browser plays it: opens /play/ of a running twofold-server in headless
// Chromium (a 405 × 720 touch screen), waits for the home screen, taps Play, shoots bricks
// with taps until the game is over (declining the continue offer, closing the advert after
// it), reloads the page and checks that the best score came back from the browser's storage.
// Screenshots of home, play and game over go to SHOTS.
// Usage: node play_in_browser.mjs URL SHOTS_FOLDER PROFILE_FOLDER
// Prints {"before": FILE, "after": FILE}: copies of the preferences store before and after the reload.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, shots, profile] = process.argv.slice(2);
const width = 405;
const height = 720;
const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium's sandbox refuses to start as root
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const fail = (why) => { throw new Error(why); };

const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args, userDataDir: profile});
try {
    const page = await browser.newPage();
    await page.setViewport({width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    let lines = [];
    page.on('console', (message) => lines.push(message.text()));
    page.on('pageerror', (error) => lines.push('page error: ' + error.message));
    const logged = (pattern) => lines.some((line) => pattern.test(line));
    const waitFor = async (pattern, seconds, what) => {
        for (let waited = 0; waited < seconds * 10; ++waited) {
            if (logged(pattern)) return;
            if (logged(/page error|Aborted/)) fail('the page failed: ' + lines.filter((l) => /error|Aborted/.test(l)).join(' | '));
            await sleep(100);
        }
        fail(`no ${what} within ${seconds} s; the page said:\n` + lines.slice(-30).join('\n'));
    };
    const tap = (x, y) => page.touchscreen.tap(Math.round(x * width), Math.round(y * height));
    const shot = (name) => page.screenshot({path: path.join(shots, name)});
    const storedPrefs = async (name) => {  // the store file as the page's file system has it
        const bytes = await page.evaluate(() => Array.from(FS.readFile('/data/prefs.sqlite')));
        const file = path.join(profile, name);
        fs.writeFileSync(file, Buffer.from(bytes));
        return file;
    };

    // Home: the configuration is in and the first frames are drawn.
    await page.goto(url);
    await waitFor(/Window: first frame presented/, 60, 'first frame');
    await waitFor(/Config Loaded!/, 30, 'configuration');
    // A splash advert may cover the home screen for its few seconds: Play is tapped until the
    // game starts, and the last picture before that tap is the home screen.
    for (let attempt = 0; !logged(/trackEvent:ChooseGame/); ++attempt) {
        if (attempt === 15) fail('Play did not start a game; the page said:\n' + lines.slice(-30).join('\n'));
        await sleep(2000);
        if (!logged(/trackEvent:ChooseGame/)) {
            await shot('home.png');
            await tap(0.5, 0.467);  // Play
            await sleep(500);
        }
    }

    // Play, by touch: columns across the board, shot after shot.
    const columns = [0.23, 0.5, 0.77, 0.36, 0.64];
    let declined = false;
    for (let shotNumber = 0; !logged(/当前状态为：GameOver/); ++shotNumber) {
        if (shotNumber > 400) fail('the game did not end after 400 shots');
        if (!declined && logged(/当前状态为：ContinueWait/)) {
            await sleep(800);
            await tap(0.5, 0.678);  // "no thanks" under the continue offer
            declined = true;
        } else {
            await tap(columns[shotNumber % columns.length], 0.79);
        }
        if (shotNumber === 12) await shot('play.png');
        await sleep(300);
    }
    // The advert after the game, closed as a player closes it once its close is offered;
    // then the game-over panel.
    await sleep(1500);
    if (logged(/Interstitial_Show/)) {
        await sleep(3500);
        await tap(0.87, 0.056);  // Close
    }
    await sleep(2500);
    await shot('game-over.png');
    const before = await storedPrefs('before-reload.sqlite');

    // The page is reloaded: what the game saved comes back from IndexedDB.
    lines = [];
    await page.reload();
    await waitFor(/Config Loaded!/, 60, 'configuration after the reload');
    await sleep(1000);
    await shot('home-after-reload.png');
    const after = await storedPrefs('after-reload.sqlite');
    console.log(JSON.stringify({before, after}));
} finally {
    await browser.close();
}
