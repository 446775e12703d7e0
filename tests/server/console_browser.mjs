// The operator's console in headless Chromium, as the operator uses it: every numbers view with its
// charts and tables, then the configuration: sign in with the server's token, edit a field and
// the tip condition, preview and publish them, see a bad condition refused with the evaluator's
// message, restore the first version (then the edited one again), add a bucket and give it a
// share. After each step the served /config is checked. Screenshots of every view go to SHOTS;
// the pages' HTML, the sign-in cookie and the signed-in configuration page go to PROFILE.
// Usage: node console_browser.mjs BASE_URL TOKEN SHOTS_FOLDER PROFILE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [base, token, shots, profile] = process.argv.slice(2);
const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium's sandbox refuses to start as root
}
const fail = (why) => { throw new Error(why); };
const expect = (ok, why) => { if (!ok) fail(why); };
const pages = path.join(profile, 'pages');
fs.mkdirSync(pages, {recursive: true});
const day = (offset) => new Date(Date.now() + offset * 86400000).toISOString().slice(0, 10);
const served = async () => {
    const answer = await fetch(base + '/config');
    expect(answer.ok, '/config answered ' + answer.status);
    return answer.text();
};

const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args,
                                        userDataDir: path.join(profile, 'chromium')});
try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 900});
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // The refused edit's answer is 422, which the browser notes; nothing else may be said.
    page.on('console', (message) => {
        if (!/status of 422/.test(message.text())) errors.push('console: ' + message.text());
    });
    const keep = async (name) => {
        fs.writeFileSync(path.join(pages, name + '.html'), await page.content());
        await page.screenshot({path: path.join(shots, name + '.png'), fullPage: true});
    };
    const text = (selector) => page.$eval(selector, (e) => e.textContent.trim());
    const count = (selector) => page.$$eval(selector, (all) => all.length);
    const noScript = async (name) =>
        expect(await page.evaluate(() => document.scripts.length) === 0, `the ${name} view runs a script`);
    const submit = async (selector) => Promise.all([page.waitForNavigation(), page.click(selector)]);
    const setValue = (name, value) =>
        page.$eval(`[name="${name}"]`, (e, v) => { e.value = v; }, value);
    const content = () => page.content();

    // ---- The numbers, over the 35 days of the history ----
    const range = `?from=${day(-34)}&to=${day(0)}`;
    await page.goto(base + '/dashboard' + range);
    await noScript('overview');
    expect(Number((await text('#new-devices .value')).replace(/,/g, '')) > 100, 'the new devices are counted');
    expect(/\d/.test(await text('#session-length .value')), 'a session length is shown');
    expect(await count('svg[aria-label="Active and new devices per day"] rect') > 35, 'the devices chart has bars');
    expect(await count('#funnel svg rect') === 5, 'the funnel has its five steps');
    expect(await count('#retention tbody tr') >= 30, 'the cohorts are listed');
    expect((await page.$$eval('#retention tbody tr', (rows) => rows.map((r) => r.lastChild.textContent)))
               .some((cell) => /%$/.test(cell)), 'a cohort old enough shows its day-30 retention');
    await keep('overview');

    await page.goto(base + '/dashboard/adverts' + range);
    await noScript('adverts');
    expect(await count('svg[aria-label="Impressions per active device"] rect') > 35, 'impressions are drawn');
    expect(await count('svg[aria-label="Checks answered yes"]') === 1, 'the checks are drawn');
    expect(await count('svg[aria-label="Busy time-outs and load errors"]') === 1, 'the faults are drawn apart');
    expect((await text('#formats tbody tr:last-child')).includes('not reported'), 'splash impressions are not made up');
    expect((await content()).includes('&lt;b&gt;bold&lt;/b&gt;') && await count('td b') === 0,
           'a stored event name is shown as text');
    await keep('adverts');

    await page.goto(base + '/dashboard/red-packets' + range);
    await noScript('red packets');
    expect(/^¥/.test(await text('#revenue .value')), 'the revenue is estimated at the given prices');
    expect(await count('svg[aria-label="Payout against revenue"]') === 1, 'payout and revenue are drawn');
    expect((await text('#players')).includes('udid-ali…'), 'an installation is shown by its first characters');
    expect(await count('#withdrawals tbody tr') >= 1, 'the withdrawals are listed');
    await keep('red-packets');

    await page.goto(base + '/dashboard/errors' + range);
    await noScript('errors');
    expect(Number(await text('#error-conditions .value')) >= 2, 'the distinct conditions are counted');
    expect((await content()).includes('&lt;img src=x&gt;') && await count('main img') === 0,
           'a stored condition is shown as text');
    expect((await content()).includes('src/core/board/Board.cpp:12'), 'a report shows its stack trace');
    await keep('errors');

    // ---- The configuration ----
    const first = await served();
    await page.goto(base + '/dashboard/config');
    expect(await count('#edit') === 0, 'the form is shown before signing in');
    await keep('config-signed-out');
    await page.type('input[name=token]', token);
    await submit('#sign-in button');
    expect((await content()).includes('Signed in as the operator.'), 'the operator is not signed in');
    const cookie = (await page.cookies()).find((c) => c.name === 'twofold_operator');
    expect(cookie && cookie.httpOnly && cookie.sameSite === 'Strict', 'the sign-in cookie is not kept to the page');
    fs.writeFileSync(path.join(profile, 'cookie'), `${cookie.name}=${cookie.value}`);
    fs.writeFileSync(path.join(profile, 'config-page.html'), await content());
    await noScript('configuration');

    // A field and the tip condition, previewed for a player at level 5, then published.
    await setValue('configs[0].userLabel', 'Spring');
    await setValue('configs[0].continueCount', '3');
    await setValue('configs[0].tipCondition', 'currentLevel >= 2 && RAND < 30');
    await setValue('sample.currentLevel', '5');
    await submit('button[value="check"]:not(.default)');
    expect((await content()).includes('true for 30 of 100 draws of RAND (0–29)'), 'the preview is not shown');
    await keep('config-preview');
    await setValue('note', 'Spring: three continues, the tip from level 2');
    await submit('button[value="publish"]');
    expect((await text('#notice')).startsWith('Version 2 is published'), 'the edit was not published');
    const second = JSON.parse(await served());
    expect(second.configs[0].userLabel === 'Spring' && second.configs[0].continueCount === 3 &&
           second.configs[0].tipCondition === 'currentLevel >= 2 && RAND < 30', '/config does not serve the edit');

    // A condition the game would refuse is refused with the evaluator's message.
    await setValue('configs[0].tipCondition', 'currentLevel != 3');
    await submit('button[value="publish"]');
    expect((await text('#notice')).includes('was not published'), 'a bad condition was published');
    expect((await text('#faults')).includes("unexpected 'Not'"), "the evaluator's message is not shown");
    expect(await count('.field.fault textarea[name="configs[0].tipCondition"]') === 1, 'the field is not marked');
    await keep('config-refused');
    expect(JSON.stringify(JSON.parse(await served())) === JSON.stringify(second), 'a refused edit changed /config');

    // Version 1 restored in one step: served exactly as it was; then the edit again.
    await page.goto(base + '/dashboard/config');
    await submit('#version-1 button');
    expect((await text('#notice')).startsWith('Version 1 is published again as version 3'), 'version 1 was not restored');
    expect(await served() === first, 'the restored version is not served as it was');
    await submit('#version-2 button');
    expect(JSON.parse(await served()).configs[0].userLabel === 'Spring', 'version 2 was not restored');

    // A second bucket, then a staged rollout of it.
    await submit('button[value="add:configs"]');
    expect(await count('fieldset.entry') === 2, 'no bucket was added');
    await setValue('note', 'A second bucket, not drawn yet');
    await submit('button[value="publish"]');
    await page.$eval('[name="share[0]"]', (e) => { e.value = '90'; });
    await page.$eval('[name="share[1]"]', (e) => { e.value = '10'; });
    await submit('#rollout button');
    expect((await text('#notice')).includes('is published'), 'the rollout was not published');
    const rolled = JSON.parse(await served());
    expect(rolled.configs.map((c) => c.labelRatio).join() === '90,10', '/config does not serve the shares');
    await keep('config');
    expect(errors.length === 0, 'the pages reported: ' + errors.join(' | '));
    console.log('views and configuration as the operator uses them: checked');
} finally {
    await browser.close();
}
