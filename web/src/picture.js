// The picture of a run, drawn as SVG: the desired signal D and the output Y
// in the upper panel, the error E in the lower one, against time, on one
// amplitude scale so that the error is seen shrinking against the tone.
// The traces differ in line style and marker as well as in colour (an
// Okabe-Ito palette, which holds for colour-blind readers), so that they
// stay apart in a grey print and in the system's colours of a high-contrast
// mode; the colours are the page's (its style, for each scheme), through
// each element's class t-NAME. It is drawn for the width it is given, one
// unit a CSS pixel, never scaled, so that its text keeps its size (13 px,
// set by the page's style) on a phone's screen as on a wide one; its height
// is the page's style's too, which keeps its place before it is drawn.
const svgNS = 'http://www.w3.org/2000/svg';

// Above each plot: its title, then a line for the legend; on the right,
// room for half the last time label.
// On the left, room for the ticks and the value axis's label.
const margin = { left: 58, right: 22, top: 46, bottom: 40 };
// Below this width the titles and legends start at the picture's left
// edge rather than the plot's, so that they fit down to some 240 px (a
// 320 px screen, or a 640 px one at 200 %).
const roomy = 330;
const edge = 4;
const timeRange = [0, 0.005];  // s, labelled in ms
const valueRange = [-2.5, 2.5];
const minus = '\u2212';

const styles = {
  DESIRED: { label: 'desired D', dash: '', marker: 'circle' },
  Y_OUT: { label: 'output Y', dash: '6 3', marker: 'square' },
  ERROR: { label: `error E = D ${minus} Y`, dash: '2 2', marker: 'diamond' },
};

// A number as the picture writes it: with the minus sign, not a hyphen.
const numeral = (v) => String(v).replace('-', minus);

function element(name, attributes, text) {
  const node = document.createElementNS(svgNS, name);
  for (const [key, value] of Object.entries(attributes)) {
    node.setAttribute(key, String(value));
  }
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}

// A marker of the trace `name`: its colour comes with its class.
function marker(name, x, y) {
  const r = 3;
  const shape = styles[name].marker;
  if (shape === 'circle') {
    return element('circle', { cx: x, cy: y, r, class: `filled t-${name}` });
  }
  if (shape === 'square') {
    return element('rect', { x: x - r, y: y - r, width: 2 * r, height: 2 * r, 'stroke-width': 1.5, class: `open t-${name}` });
  }
  return element('path', { d: `M${x} ${y - r - 1}L${x + r + 1} ${y}L${x} ${y + r + 1}L${x - r - 1} ${y}Z`, class: `filled t-${name}` });
}

// One panel `width` by `panelHeight` at vertical offset `top`, with the
// named traces.
function panel(svg, width, panelHeight, top, title, traces, names) {
  const left = width < roomy ? edge : margin.left;
  const plotWidth = width - margin.left - margin.right;
  const plotHeight = panelHeight - margin.top - margin.bottom;
  const x = (t) => margin.left + ((t - timeRange[0]) / (timeRange[1] - timeRange[0])) * plotWidth;
  const y = (v) => top + margin.top + ((valueRange[1] - v) / (valueRange[1] - valueRange[0])) * plotHeight;

  svg.append(element('text', { x: left, y: top + 16, class: 'title' }, title));
  svg.append(element('rect', { x: margin.left, y: top + margin.top, width: plotWidth, height: plotHeight, class: 'frame' }));
  for (const v of [-2, -1, 0, 1, 2]) {
    svg.append(element('line', { x1: margin.left, x2: margin.left + plotWidth, y1: y(v), y2: y(v), class: v === 0 ? 'axis' : 'grid' }));
    svg.append(element('text', { x: margin.left - 6, y: y(v) + 4, class: 'tick', 'text-anchor': 'end' }, numeral(v)));
  }
  const middle = top + margin.top + plotHeight / 2;
  svg.append(element('text', { x: 14, y: middle, class: 'tick', 'text-anchor': 'middle', transform: `rotate(-90 14 ${middle})` }, 'value'));
  for (let ms = 0; ms <= 5; ms++) {
    const t = ms / 1000;
    svg.append(element('line', { x1: x(t), x2: x(t), y1: top + margin.top, y2: top + margin.top + plotHeight, class: 'grid' }));
    svg.append(element('text', { x: x(t), y: top + margin.top + plotHeight + 14, class: 'tick', 'text-anchor': 'middle' }, String(ms)));
  }
  svg.append(element('text', { x: margin.left + plotWidth / 2, y: top + margin.top + plotHeight + 30, class: 'tick', 'text-anchor': 'middle' }, 'time (ms)'));

  // The legend, left to right under the title: a sample of each line with
  // its marker, then its name.
  let legendX = left;
  for (const name of names) {
    const style = styles[name];
    const at = top + 32;
    svg.append(element('line', { x1: legendX, x2: legendX + 24, y1: at, y2: at, 'stroke-width': 2, 'stroke-dasharray': style.dash, class: `line t-${name}` }));
    svg.append(marker(name, legendX + 12, at));
    svg.append(element('text', { x: legendX + 30, y: at + 4, class: 'legend' }, style.label));
    legendX += width < roomy ? 112 : 130;
  }

  for (const name of names) {
    const style = styles[name];
    const points = traces[name];
    const d = points.map(([t, v], i) => `${i === 0 ? 'M' : 'L'}${x(t).toFixed(1)} ${y(v).toFixed(1)}`).join('');
    svg.append(element('path', { d, 'stroke-width': 2, 'stroke-dasharray': style.dash, class: `trace line t-${name}`, 'data-trace': name }));
    for (const [t, v] of points) {
      svg.append(marker(name, x(t), y(v)));
    }
  }
}

// Draws the run into the <svg> element `svg`, `shownWidth` CSS px wide on
// the page (as its ResizeObserver saw it: measuring here would force a
// layout); `traces` maps each file name to its records, [time, value].
export function drawRun(svg, traces, shownWidth) {
  const width = Math.max(1, Math.round(shownWidth));
  // Taller on a wider screen, so that the tone keeps its shape: as the
  // page's style keeps its place, clamp(200px, 34cqw, 300px) a panel.
  const panelHeight = Math.min(300, Math.max(200, width * 0.34));
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${2 * panelHeight}`);
  panel(svg, width, panelHeight, 0, 'desired D and output Y', traces, ['DESIRED', 'Y_OUT']);
  panel(svg, width, panelHeight, panelHeight, 'error', traces, ['ERROR']);
}
