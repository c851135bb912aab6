-- Common codes the framework needs. Head Z9999 maps an upper-case database login to the display
-- name the main window shows after its caption.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES
    ('Z9999', ' ', '데이터베이스 사용자', NULL),
    ('Z9999', 'HXUSER', '인사급여', '1'),
    ('Q001', ' ', '사원구분', NULL),
    ('Q001', '01', '임원', '1'),
    ('Q001', '02', '정규직', '2'),
    ('Q001', '03', '계약직', '3'),
    ('Q001', '04', '특수직', '4'),
    ('Q001', '05', '인턴', '5'),
    ('Q001', '06', '위촉직', '6'),
    ('Q002', ' ', '재직구분', NULL),
    ('Q002', '01', '재직', '1'),
    ('Q002', '02', '퇴직', '2');
