-- Attendance codes: shifts (Q043: ITEM1/ITEM2 start and end 'HHMM', ITEM3 fixed overtime hours,
-- ITEM4 night hours, ITEM14 'Y' offered by the shift look-up, ITEM15 order) and work kinds
-- (Q045; the grids show the first two characters of a name). Z0013 (public holidays) gets its
-- head here; its days are in 31-calendar.sql.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM14, ITEM15) VALUES
    ('Q043', ' ', '근무조', NULL, NULL, NULL, NULL, NULL, NULL),
    ('Q043', '01', '주간', '0900', '1800', '0', '0', 'Y', '1'),
    ('Q043', '02', '오전', '0700', '1600', '0', '0', 'Y', '2'),
    ('Q043', '03', '오후', '1300', '2200', '0', '0', 'Y', '3'),
    ('Q043', 'F10', '10시근무', '1000', '1900', '0', '0', 'Y', '4'),
    ('Q043', 'NT1', '야간', '2200', '0700', '1', '7', 'Y', '5');

INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM15) VALUES
    ('Q045', ' ', '근태구분', NULL, NULL),
    ('Q045', '01', '근무', NULL, '1'),
    ('Q045', '02', '지각', NULL, '2'),
    ('Q045', '03', '조퇴', NULL, '3'),
    ('Q045', '04', '공결', NULL, '4'),
    ('Q045', '05', '결근', NULL, '5'),
    ('Q045', '06', '공가', NULL, '6'),
    ('Q045', '07', '출장', NULL, '7'),
    ('Q045', '11', '휴직', NULL, '8'),
    ('Q045', '12', '공상', NULL, '9'),
    ('Q045', '13', '파견', NULL, '10'),
    ('Q045', '21', '휴무', NULL, '11'),
    ('Q045', '22', '오전', NULL, '12'),
    ('Q045', '23', '오후', NULL, '13'),
    ('Q045', '31', '1년차', NULL, '14'),
    ('Q045', '32', '년차', '12-31', '15'),
    ('Q045', '33', '정휴', NULL, '16'),
    ('Q045', '34', '생휴', NULL, '17'),
    ('Q045', '35', '출산', NULL, '18'),
    ('Q045', '36', '경조', NULL, '19'),
    ('Q045', '39', '무급', NULL, '20'),
    ('Q045', '41', '대체휴무', NULL, '21'),
    ('Q045', '42', '반대체휴무', NULL, '22'),
    ('Q045', '51', '계획휴무', NULL, '23'),
    ('Q045', '91', '야간', NULL, '24'),
    ('Q045', '92', '비번', NULL, '25'),
    ('Q045', '99', '기타', NULL, '26'),
    ('Z0013', ' ', '공휴일', NULL, NULL);
