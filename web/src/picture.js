// The picture of a run, drawn as SVG: the desired signal D and the output Y
// in the upper panel, the error E in the lower one, against time, on one
// amplitude scale so that the error is seen shrinking against the tone.
// The traces differ in line style and marker as well as in colour (an
// Okabe-Ito palette, which holds for colour-blind readers), so that they
// stay apart in a grey print.
const svgNS = 'http://www.w3.org/2000/svg';

const width = 640;
const panelHeight = 180;
const margin = { left: 48, right: 20, top: 26, bottom: 40 };
const timeRange = [0, 0.005];
const valueRange = [-2.5, 2.5];

const styles = {
  DESIRED: { label: 'desired D', colour: '#0072B2', dash: '', marker: 'circle' },
  Y_OUT: { label: 'output Y', colour: '#E69F00', dash: '6 3', marker: 'square' },
  ERROR: { label: 'error E = D \u2212 Y', colour: '#D55E00', dash: '2 2', marker: 'diamond' },
};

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

function marker(shape, x, y, colour) {
  const r = 3;
  if (shape === 'circle') {
    return element('circle', { cx: x, cy: y, r, fill: colour });
  }
  if (shape === 'square') {
    return element('rect', { x: x - r, y: y - r, width: 2 * r, height: 2 * r, fill: 'none', stroke: colour, 'stroke-width': 1.5 });
  }
  return element('path', { d: `M${x} ${y - r - 1}L${x + r + 1} ${y}L${x} ${y + r + 1}L${x - r - 1} ${y}Z`, fill: colour });
}

// One panel at vertical offset `top`, with the named traces.
function panel(svg, top, title, traces, names) {
  const plotWidth = width - margin.left - margin.right;
  const plotHeight = panelHeight - margin.top - margin.bottom;
  const x = (t) => margin.left + ((t - timeRange[0]) / (timeRange[1] - timeRange[0])) * plotWidth;
  const y = (v) => top + margin.top + ((valueRange[1] - v) / (valueRange[1] - valueRange[0])) * plotHeight;

  svg.append(element('text', { x: margin.left, y: top + 16, class: 'title' }, title));
  svg.append(element('rect', { x: margin.left, y: top + margin.top, width: plotWidth, height: plotHeight, class: 'frame' }));
  for (const v of [-2, -1, 0, 1, 2]) {
    svg.append(element('line', { x1: margin.left, x2: margin.left + plotWidth, y1: y(v), y2: y(v), class: v === 0 ? 'axis' : 'grid' }));
    svg.append(element('text', { x: margin.left - 6, y: y(v) + 4, class: 'tick', 'text-anchor': 'end' }, String(v)));
  }
  for (let k = 0; k <= 5; k++) {
    const t = k * 0.001;
    svg.append(element('line', { x1: x(t), x2: x(t), y1: top + margin.top, y2: top + margin.top + plotHeight, class: 'grid' }));
    svg.append(element('text', { x: x(t), y: top + margin.top + plotHeight + 14, class: 'tick', 'text-anchor': 'middle' }, t.toFixed(3)));
  }
  svg.append(element('text', { x: margin.left + plotWidth / 2, y: top + margin.top + plotHeight + 30, class: 'tick', 'text-anchor': 'middle' }, 'time (s)'));

  // The legend, left to right after the title: a sample of each line with
  // its marker, then its name.
  let legendX = 330;
  for (const name of names) {
    const style = styles[name];
    svg.append(element('line', { x1: legendX, x2: legendX + 24, y1: top + 12, y2: top + 12, stroke: style.colour, 'stroke-width': 2, 'stroke-dasharray': style.dash }));
    svg.append(marker(style.marker, legendX + 12, top + 12, style.colour));
    svg.append(element('text', { x: legendX + 30, y: top + 16, class: 'legend' }, style.label));
    legendX += 130;
  }

  for (const name of names) {
    const style = styles[name];
    const points = traces[name];
    const d = points.map(([t, v], i) => `${i === 0 ? 'M' : 'L'}${x(t).toFixed(1)} ${y(v).toFixed(1)}`).join('');
    svg.append(element('path', { d, fill: 'none', stroke: style.colour, 'stroke-width': 2, 'stroke-dasharray': style.dash, class: 'trace', 'data-trace': name }));
    for (const [t, v] of points) {
      svg.append(marker(style.marker, x(t), y(v), style.colour));
    }
  }
}

// Draws the run into the <svg> element `svg`; `traces` maps each file name
// to its records, [time, value].
export function drawRun(svg, traces) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${2 * panelHeight}`);
  panel(svg, 0, 'desired signal and filter output', traces, ['DESIRED', 'Y_OUT']);
  panel(svg, panelHeight, 'error', traces, ['ERROR']);
}
